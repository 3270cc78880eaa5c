using System;
using System.Collections.Generic;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// The user's files of the application kept by the Steam client, shared user content and the
// workshop. Every answer arrives as a call result raised by the pump; update handles, downloads and
// enumerations live in the native library. Buffers named in the arguments are the caller's native
// addresses and pass through unchecked.
public class Cloud : SteamService
{
    private Queue<Result<CloudFileShareResult>> cloudFileShareResultQueue = new Queue<Result<CloudFileShareResult>>();
    private Queue<Result<CloudDownloadUGCResult>> cloudDownloadUGCResultQueue = new Queue<Result<CloudDownloadUGCResult>>();
    private Queue<Result<CloudPublishFileResult>> cloudPublishFileResultQueue = new Queue<Result<CloudPublishFileResult>>();
    private Queue<Result<CloudUpdatePublishedFileResult>> cloudUpdatePublishedFileResultQueue = new Queue<Result<CloudUpdatePublishedFileResult>>();
    private Queue<Result<CloudGetPublishedFileDetailsResult>> cloudGetPublishedFileDetailsResultQueue = new Queue<Result<CloudGetPublishedFileDetailsResult>>();
    private Queue<Result<CloudDeletePublishedFileResult>> cloudDeletePublishedFileResultQueue = new Queue<Result<CloudDeletePublishedFileResult>>();
    private Queue<Result<CloudEnumerateUserPublishedFilesResult>> cloudEnumerateUserPublishedFilesResultQueue = new Queue<Result<CloudEnumerateUserPublishedFilesResult>>();
    private Queue<Result<CloudSubscribePublishedFileResult>> cloudSubscribePublishedFileResultQueue = new Queue<Result<CloudSubscribePublishedFileResult>>();
    private Queue<Result<CloudEnumerateUserSubscribedFilesResult>> cloudEnumerateUserSubscribedFilesResultQueue = new Queue<Result<CloudEnumerateUserSubscribedFilesResult>>();
    private Queue<Result<CloudUnsubscribePublishedFileResult>> cloudUnsubscribePublishedFileResultQueue = new Queue<Result<CloudUnsubscribePublishedFileResult>>();
    private Queue<Result<CloudGetPublishedItemVoteDetailsResult>> cloudGetPublishedItemVoteDetailsResultQueue = new Queue<Result<CloudGetPublishedItemVoteDetailsResult>>();
    private Queue<Result<CloudUpdateUserPublishedItemVoteResult>> cloudUpdateUserPublishedItemVoteResultQueue = new Queue<Result<CloudUpdateUserPublishedItemVoteResult>>();
    private Queue<Result<CloudUserVoteDetails>> cloudUserVoteDetailsQueue = new Queue<Result<CloudUserVoteDetails>>();
    private Queue<Result<CloudEnumerateUserSharedWorkshopFilesResult>> cloudEnumerateUserSharedWorkshopFilesResultQueue = new Queue<Result<CloudEnumerateUserSharedWorkshopFilesResult>>();
    private Queue<Result<CloudSetUserPublishedFileActionResult>> cloudSetUserPublishedFileActionResultQueue = new Queue<Result<CloudSetUserPublishedFileActionResult>>();
    private Queue<Result<CloudEnumeratePublishedFilesByUserActionResult>> cloudEnumeratePublishedFilesByUserActionResultQueue = new Queue<Result<CloudEnumeratePublishedFilesByUserActionResult>>();
    private Queue<Result<CloudEnumerateWorkshopFilesResult>> cloudEnumerateWorkshopFilesResultQueue = new Queue<Result<CloudEnumerateWorkshopFilesResult>>();

    public event ResultHandler<CloudFileShareResult> CloudFileShareResult;
    public event ResultHandler<CloudDownloadUGCResult> CloudDownloadUGCResult;
    public event ResultHandler<CloudPublishFileResult> CloudPublishFileResult;
    public event ResultHandler<CloudUpdatePublishedFileResult> CloudUpdatePublishedFileResult;
    public event ResultHandler<CloudGetPublishedFileDetailsResult> CloudGetPublishedFileDetailsResult;
    public event ResultHandler<CloudDeletePublishedFileResult> CloudDeletePublishedFileResult;
    public event ResultHandler<CloudEnumerateUserPublishedFilesResult> CloudEnumerateUserPublishedFilesResult;
    public event ResultHandler<CloudSubscribePublishedFileResult> CloudSubscribePublishedFileResult;
    public event ResultHandler<CloudEnumerateUserSubscribedFilesResult> CloudEnumerateUserSubscribedFilesResult;
    public event ResultHandler<CloudUnsubscribePublishedFileResult> CloudUnsubscribePublishedFileResult;
    public event ResultHandler<CloudGetPublishedItemVoteDetailsResult> CloudGetPublishedItemVoteDetailsResult;
    public event ResultHandler<CloudUpdateUserPublishedItemVoteResult> CloudUpdateUserPublishedItemVoteResult;
    public event ResultHandler<CloudUserVoteDetails> CloudUserVoteDetails;
    public event ResultHandler<CloudEnumerateUserSharedWorkshopFilesResult> CloudEnumerateUserSharedWorkshopFilesResult;
    public event ResultHandler<CloudSetUserPublishedFileActionResult> CloudSetUserPublishedFileActionResult;
    public event ResultHandler<CloudEnumeratePublishedFilesByUserActionResult> CloudEnumeratePublishedFilesByUserActionResult;
    public event ResultHandler<CloudEnumerateWorkshopFilesResult> CloudEnumerateWorkshopFilesResult;

    public Cloud()
    {
        AddResult(ResultID.CloudFileShareResult, cloudFileShareResultQueue, CallbackStructures.CloudFileShareResult.Create);
        AddResult(ResultID.CloudDownloadUGCResult, cloudDownloadUGCResultQueue, CallbackStructures.CloudDownloadUGCResult.Create);
        AddResult(ResultID.CloudPublishFileResult, cloudPublishFileResultQueue, CallbackStructures.CloudPublishFileResult.Create);
        AddResult(ResultID.CloudUpdatePublishedFileResult, cloudUpdatePublishedFileResultQueue, CallbackStructures.CloudUpdatePublishedFileResult.Create);
        AddResult(ResultID.CloudGetPublishedFileDetailsResult, cloudGetPublishedFileDetailsResultQueue, CallbackStructures.CloudGetPublishedFileDetailsResult.Create);
        AddResult(ResultID.CloudDeletePublishedFileResult, cloudDeletePublishedFileResultQueue, CallbackStructures.CloudDeletePublishedFileResult.Create);
        AddResult(ResultID.CloudEnumerateUserPublishedFilesResult, cloudEnumerateUserPublishedFilesResultQueue, CallbackStructures.CloudEnumerateUserPublishedFilesResult.Create);
        AddResult(ResultID.CloudSubscribePublishedFileResult, cloudSubscribePublishedFileResultQueue, CallbackStructures.CloudSubscribePublishedFileResult.Create);
        AddResult(ResultID.CloudEnumerateUserSubscribedFilesResult, cloudEnumerateUserSubscribedFilesResultQueue, CallbackStructures.CloudEnumerateUserSubscribedFilesResult.Create);
        AddResult(ResultID.CloudUnsubscribePublishedFileResult, cloudUnsubscribePublishedFileResultQueue, CallbackStructures.CloudUnsubscribePublishedFileResult.Create);
        AddResult(ResultID.CloudGetPublishedItemVoteDetailsResult, cloudGetPublishedItemVoteDetailsResultQueue, CallbackStructures.CloudGetPublishedItemVoteDetailsResult.Create);
        AddResult(ResultID.CloudUpdateUserPublishedItemVoteResult, cloudUpdateUserPublishedItemVoteResultQueue, CallbackStructures.CloudUpdateUserPublishedItemVoteResult.Create);
        AddResult(ResultID.CloudUserVoteDetails, cloudUserVoteDetailsQueue, CallbackStructures.CloudUserVoteDetails.Create);
        AddResult(ResultID.CloudEnumerateUserSharedWorkshopFilesResult, cloudEnumerateUserSharedWorkshopFilesResultQueue, CallbackStructures.CloudEnumerateUserSharedWorkshopFilesResult.Create);
        AddResult(ResultID.CloudSetUserPublishedFileActionResult, cloudSetUserPublishedFileActionResultQueue, CallbackStructures.CloudSetUserPublishedFileActionResult.Create);
        AddResult(ResultID.CloudEnumeratePublishedFilesByUserActionResult, cloudEnumeratePublishedFilesByUserActionResultQueue, CallbackStructures.CloudEnumeratePublishedFilesByUserActionResult.Create);
        AddResult(ResultID.CloudEnumerateWorkshopFilesResult, cloudEnumerateWorkshopFilesResultQueue, CallbackStructures.CloudEnumerateWorkshopFilesResult.Create);
    }

    public override void RaiseQueuedEvents()
    {
        RaiseResultEvents(cloudFileShareResultQueue, CloudFileShareResult);
        RaiseResultEvents(cloudDownloadUGCResultQueue, CloudDownloadUGCResult);
        RaiseResultEvents(cloudPublishFileResultQueue, CloudPublishFileResult);
        RaiseResultEvents(cloudUpdatePublishedFileResultQueue, CloudUpdatePublishedFileResult);
        RaiseResultEvents(cloudGetPublishedFileDetailsResultQueue, CloudGetPublishedFileDetailsResult);
        RaiseResultEvents(cloudDeletePublishedFileResultQueue, CloudDeletePublishedFileResult);
        RaiseResultEvents(cloudEnumerateUserPublishedFilesResultQueue, CloudEnumerateUserPublishedFilesResult);
        RaiseResultEvents(cloudSubscribePublishedFileResultQueue, CloudSubscribePublishedFileResult);
        RaiseResultEvents(cloudEnumerateUserSubscribedFilesResultQueue, CloudEnumerateUserSubscribedFilesResult);
        RaiseResultEvents(cloudUnsubscribePublishedFileResultQueue, CloudUnsubscribePublishedFileResult);
        RaiseResultEvents(cloudGetPublishedItemVoteDetailsResultQueue, CloudGetPublishedItemVoteDetailsResult);
        RaiseResultEvents(cloudUpdateUserPublishedItemVoteResultQueue, CloudUpdateUserPublishedItemVoteResult);
        RaiseResultEvents(cloudUserVoteDetailsQueue, CloudUserVoteDetails);
        RaiseResultEvents(cloudEnumerateUserSharedWorkshopFilesResultQueue, CloudEnumerateUserSharedWorkshopFilesResult);
        RaiseResultEvents(cloudSetUserPublishedFileActionResultQueue, CloudSetUserPublishedFileActionResult);
        RaiseResultEvents(cloudEnumeratePublishedFilesByUserActionResultQueue, CloudEnumeratePublishedFilesByUserActionResult);
        RaiseResultEvents(cloudEnumerateWorkshopFilesResultQueue, CloudEnumerateWorkshopFilesResult);
    }

    public override void ReleaseCallbackState()
    {
        cloudFileShareResultQueue = null;
        cloudDownloadUGCResultQueue = null;
        cloudPublishFileResultQueue = null;
        cloudUpdatePublishedFileResultQueue = null;
        cloudGetPublishedFileDetailsResultQueue = null;
        cloudDeletePublishedFileResultQueue = null;
        cloudEnumerateUserPublishedFilesResultQueue = null;
        cloudSubscribePublishedFileResultQueue = null;
        cloudEnumerateUserSubscribedFilesResultQueue = null;
        cloudUnsubscribePublishedFileResultQueue = null;
        cloudGetPublishedItemVoteDetailsResultQueue = null;
        cloudUpdateUserPublishedItemVoteResultQueue = null;
        cloudUserVoteDetailsQueue = null;
        cloudEnumerateUserSharedWorkshopFilesResultQueue = null;
        cloudSetUserPublishedFileActionResultQueue = null;
        cloudEnumeratePublishedFilesByUserActionResultQueue = null;
        cloudEnumerateWorkshopFilesResultQueue = null;
        CloudFileShareResult = null;
        CloudDownloadUGCResult = null;
        CloudPublishFileResult = null;
        CloudUpdatePublishedFileResult = null;
        CloudGetPublishedFileDetailsResult = null;
        CloudDeletePublishedFileResult = null;
        CloudEnumerateUserPublishedFilesResult = null;
        CloudSubscribePublishedFileResult = null;
        CloudEnumerateUserSubscribedFilesResult = null;
        CloudUnsubscribePublishedFileResult = null;
        CloudGetPublishedItemVoteDetailsResult = null;
        CloudUpdateUserPublishedItemVoteResult = null;
        CloudUserVoteDetails = null;
        CloudEnumerateUserSharedWorkshopFilesResult = null;
        CloudSetUserPublishedFileActionResult = null;
        CloudEnumeratePublishedFilesByUserActionResult = null;
        CloudEnumerateWorkshopFilesResult = null;
    }

    public override void CheckInterfaceState() {}

    // A list of tags in native form; a null list goes as an empty one.
    private static SteamParamStringArray TagList(IList<string> tags) { return new SteamParamStringArray(tags ?? new string[0]); }

    public bool Write(string fileName, IntPtr data, int size)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_Write(name.GetUtf8Pointer(), data, size);
    }

    public int Read(string fileName, IntPtr buffer, int size)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_Read(name.GetUtf8Pointer(), buffer, size);
    }

    public bool Forget(string fileName)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_Forget(name.GetUtf8Pointer());
    }

    public bool Delete(string fileName)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_Delete(name.GetUtf8Pointer());
    }

    // The answer arrives as CloudFileShareResult.
    public void Share(string fileName)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            NativeMethods.Cloud_Share(name.GetUtf8Pointer());
    }

    public bool SetSyncPlatforms(string fileName, int platforms)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_SetSyncPlatforms(name.GetUtf8Pointer(), platforms);
    }

    public bool Exists(string fileName)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_Exists(name.GetUtf8Pointer());
    }

    public bool Persisted(string fileName)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_Persisted(name.GetUtf8Pointer());
    }

    public int GetSize(string fileName)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_GetSize(name.GetUtf8Pointer());
    }

    public long Timestamp(string fileName)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_Timestamp(name.GetUtf8Pointer());
    }

    public int GetSyncPlatforms(string fileName)
    {
        CheckIfUsable();
        using (var name = new NativeText(fileName))
            return NativeMethods.Cloud_GetSyncPlatforms(name.GetUtf8Pointer());
    }

    public int GetFileCount()
    {
        CheckIfUsable();
        return NativeMethods.Cloud_GetFileCount();
    }

    // A null name where the native library has no file at the index.
    public string GetFileNameAndSize(int index, out int size)
    {
        CheckIfUsable();
        size = 0;
        return NativeAccess.ReadUtf8StringOrNull(NativeMethods.Cloud_GetFileNameAndSize(index, ref size));
    }

    public CloudGetFileNameAndSizeResult GetFileNameAndSize(int index)
    {
        var result = new CloudGetFileNameAndSizeResult();
        result.Name = GetFileNameAndSize(index, out result.Size);
        return result;
    }

    public bool GetQuota(out int totalBytes, out int availableBytes)
    {
        CheckIfUsable();
        totalBytes = 0;
        availableBytes = 0;
        return NativeMethods.Cloud_GetQuota(ref totalBytes, ref availableBytes);
    }

    public CloudGetQuotaResult GetQuota()
    {
        var result = new CloudGetQuotaResult();
        result.Success = GetQuota(out result.TotalBytes, out result.AvailableBytes);
        return result;
    }

    public bool IsEnabledForAccount()
    {
        CheckIfUsable();
        return NativeMethods.Cloud_IsEnabledForAccount();
    }

    public bool IsEnabledForApplication()
    {
        CheckIfUsable();
        return NativeMethods.Cloud_IsEnabledForApplication();
    }

    public void SetEnabledForApplication(bool enabled)
    {
        CheckIfUsable();
        NativeMethods.Cloud_SetEnabledForApplication(enabled);
    }

    // The answer arrives as CloudDownloadUGCResult.
    public void UGCDownload(UGCHandle content, uint priority)
    {
        CheckIfUsable();
        NativeMethods.Cloud_UGCDownload(content.Value, priority);
    }

    public bool GetUGCDownloadProgress(UGCHandle content, out int bytesDownloaded, out int bytesExpected)
    {
        CheckIfUsable();
        bytesDownloaded = 0;
        bytesExpected = 0;
        return NativeMethods.Cloud_GetUGCDownloadProgress(content.Value, ref bytesDownloaded, ref bytesExpected);
    }

    public CloudGetUGCDownloadProgressResult GetUGCDownloadProgress(UGCHandle content)
    {
        var result = new CloudGetUGCDownloadProgressResult();
        result.Success = GetUGCDownloadProgress(content, out result.BytesDownloaded, out result.BytesExpected);
        return result;
    }

    // The outputs are set whatever the native result; the name belongs to the native library.
    public bool GetUGCDetails(UGCHandle content, out AppID app, out string name, out int fileSize, out SteamID owner)
    {
        CheckIfUsable();
        fileSize = 0;
        uint appNumber = 0;
        IntPtr nameText = IntPtr.Zero;
        ulong ownerValue = 0;
        bool result = NativeMethods.Cloud_GetUGCDetails(content.Value, ref appNumber, ref nameText, ref fileSize, ref ownerValue);
        app = new AppID(appNumber);
        name = NativeAccess.ReadUtf8StringOrNull(nameText);
        owner = new SteamID(ownerValue);
        return result;
    }

    public CloudGetUGCDetailsResult GetUGCDetails(UGCHandle content)
    {
        var result = new CloudGetUGCDetailsResult();
        result.Success = GetUGCDetails(content, out result.App, out result.Name, out result.FileSize, out result.Owner);
        return result;
    }

    // Reads into data from the offset and returns the count read; a count outside the array fails
    // with ArgumentOutOfRangeException, the native buffer released either way.
    public int UGCRead(UGCHandle content, byte[] data, uint offset)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(data))
        {
            int count = NativeMethods.Cloud_UGCRead(content.Value, buffer.Pointer, buffer.Size, offset);
            buffer.CopyToManaged(count);
            return count;
        }
    }

    public int GetCachedUGCCount()
    {
        CheckIfUsable();
        return NativeMethods.Cloud_GetCachedUGCCount();
    }

    public UGCHandle GetUGCHandle(int index)
    {
        CheckIfUsable();
        return new UGCHandle(NativeMethods.Cloud_GetUGCHandle(index));
    }

    // The answer arrives as CloudPublishFileResult.
    public void PublishWorkshopFile(string file, string previewFile, AppID app, string title, string description, int visibility,
                                    IList<string> tags, int fileType)
    {
        CheckIfUsable();
        using (var fileText = new NativeText(file))
        using (var previewText = new NativeText(previewFile))
        using (var titleText = new NativeText(title))
        using (var descriptionText = new NativeText(description))
        using (var tagList = TagList(tags))
            NativeMethods.Cloud_PublishWorkshopFile(fileText.GetUtf8Pointer(), previewText.GetUtf8Pointer(), (uint)app.Value, titleText.GetUtf8Pointer(),
                                                    descriptionText.GetUtf8Pointer(), visibility, tagList.Pointer, fileType);
    }

    public PublishedFileUpdateHandle CreatePublishedFileUpdateRequest(PublishedFileId publishedFile)
    {
        CheckIfUsable();
        return new PublishedFileUpdateHandle(NativeMethods.Cloud_CreatePublishedFileUpdateRequest(publishedFile.Value));
    }

    public bool UpdatePublishedFileFile(PublishedFileUpdateHandle update, string file)
    {
        CheckIfUsable();
        using (var text = new NativeText(file))
            return NativeMethods.Cloud_UpdatePublishedFileFile(update.Value, text.GetUtf8Pointer());
    }

    public bool UpdatePublishedFilePreviewFile(PublishedFileUpdateHandle update, string previewFile)
    {
        CheckIfUsable();
        using (var text = new NativeText(previewFile))
            return NativeMethods.Cloud_UpdatePublishedFilePreviewFile(update.Value, text.GetUtf8Pointer());
    }

    public bool UpdatePublishedFileTitle(PublishedFileUpdateHandle update, string title)
    {
        CheckIfUsable();
        using (var text = new NativeText(title))
            return NativeMethods.Cloud_UpdatePublishedFileTitle(update.Value, text.GetUtf8Pointer());
    }

    public bool UpdatePublishedFileDescription(PublishedFileUpdateHandle update, string description)
    {
        CheckIfUsable();
        using (var text = new NativeText(description))
            return NativeMethods.Cloud_UpdatePublishedFileDescription(update.Value, text.GetUtf8Pointer());
    }

    public bool UpdatePublishedFileVisibility(PublishedFileUpdateHandle update, int visibility)
    {
        CheckIfUsable();
        return NativeMethods.Cloud_UpdatePublishedFileVisibility(update.Value, visibility);
    }

    public bool UpdatePublishedFileTags(PublishedFileUpdateHandle update, IList<string> tags)
    {
        CheckIfUsable();
        using (var tagList = TagList(tags))
            return NativeMethods.Cloud_UpdatePublishedFileTags(update.Value, tagList.Pointer);
    }

    // The answer arrives as CloudUpdatePublishedFileResult.
    public void CommitPublishedFileUpdate(PublishedFileUpdateHandle update)
    {
        CheckIfUsable();
        NativeMethods.Cloud_CommitPublishedFileUpdate(update.Value);
    }

    // The answer arrives as CloudGetPublishedFileDetailsResult.
    public void GetPublishedFileDetails(PublishedFileId publishedFile)
    {
        CheckIfUsable();
        NativeMethods.Cloud_GetPublishedFileDetails(publishedFile.Value);
    }

    // The answer arrives as CloudDeletePublishedFileResult.
    public void DeletePublishedFile(PublishedFileId publishedFile)
    {
        CheckIfUsable();
        NativeMethods.Cloud_DeletePublishedFile(publishedFile.Value);
    }

    // The answer arrives as CloudEnumerateUserPublishedFilesResult.
    public void EnumerateUserPublishedFiles(uint startIndex)
    {
        CheckIfUsable();
        NativeMethods.Cloud_EnumerateUserPublishedFiles(startIndex);
    }

    // The answer arrives as CloudSubscribePublishedFileResult.
    public void SubscribePublishedFile(PublishedFileId publishedFile)
    {
        CheckIfUsable();
        NativeMethods.Cloud_SubscribePublishedFile(publishedFile.Value);
    }

    // The answer arrives as CloudEnumerateUserSubscribedFilesResult.
    public void EnumerateUserSubscribedFiles(uint startIndex)
    {
        CheckIfUsable();
        NativeMethods.Cloud_EnumerateUserSubscribedFiles(startIndex);
    }

    // The answer arrives as CloudUnsubscribePublishedFileResult.
    public void UnsubscribePublishedFile(PublishedFileId publishedFile)
    {
        CheckIfUsable();
        NativeMethods.Cloud_UnsubscribePublishedFile(publishedFile.Value);
    }

    public bool UpdatePublishedFileSetChangeDescription(PublishedFileUpdateHandle update, string changeDescription)
    {
        CheckIfUsable();
        using (var text = new NativeText(changeDescription))
            return NativeMethods.Cloud_UpdatePublishedFileSetChangeDescription(update.Value, text.GetUtf8Pointer());
    }

    // The answer arrives as CloudGetPublishedItemVoteDetailsResult.
    public void GetPublishedItemVoteDetails(PublishedFileId publishedFile)
    {
        CheckIfUsable();
        NativeMethods.Cloud_GetPublishedItemVoteDetails(publishedFile.Value);
    }

    // The answer arrives as CloudUpdateUserPublishedItemVoteResult.
    public void UpdateUserPublishedItemVote(PublishedFileId publishedFile, bool voteUp)
    {
        CheckIfUsable();
        NativeMethods.Cloud_UpdateUserPublishedItemVote(publishedFile.Value, voteUp);
    }

    // The answer arrives as CloudUserVoteDetails.
    public void GetUserPublishedItemVoteDetails(PublishedFileId publishedFile)
    {
        CheckIfUsable();
        NativeMethods.Cloud_GetUserPublishedItemVoteDetails(publishedFile.Value);
    }

    // The answer arrives as CloudEnumerateUserSharedWorkshopFilesResult.
    public void EnumerateUserSharedWorkshopFiles(SteamID user, uint startIndex, IList<string> requiredTags, IList<string> excludedTags)
    {
        CheckIfUsable();
        using (var required = TagList(requiredTags))
        using (var excluded = TagList(excludedTags))
            NativeMethods.Cloud_EnumerateUserSharedWorkshopFiles(user.Value, startIndex, required.Pointer, excluded.Pointer);
    }

    public void PublishVideo(int videoProvider, string videoAccount, string videoIdentifier, string previewFile, AppID app, string title,
                             string description, int visibility, IList<string> tags)
    {
        CheckIfUsable();
        using (var accountText = new NativeText(videoAccount))
        using (var identifierText = new NativeText(videoIdentifier))
        using (var previewText = new NativeText(previewFile))
        using (var titleText = new NativeText(title))
        using (var descriptionText = new NativeText(description))
        using (var tagList = TagList(tags))
            NativeMethods.Cloud_PublishVideo(videoProvider, accountText.GetUtf8Pointer(), identifierText.GetUtf8Pointer(), previewText.GetUtf8Pointer(),
                                             (uint)app.Value, titleText.GetUtf8Pointer(), descriptionText.GetUtf8Pointer(), visibility, tagList.Pointer);
    }

    // The answer arrives as CloudSetUserPublishedFileActionResult.
    public void SetUserPublishedFileAction(PublishedFileId publishedFile, int action)
    {
        CheckIfUsable();
        NativeMethods.Cloud_SetUserPublishedFileAction(publishedFile.Value, action);
    }

    // The answer arrives as CloudEnumeratePublishedFilesByUserActionResult.
    public void EnumeratePublishedFilesByUserAction(int action, uint startIndex)
    {
        CheckIfUsable();
        NativeMethods.Cloud_EnumeratePublishedFilesByUserAction(action, startIndex);
    }

    // The answer arrives as CloudEnumerateWorkshopFilesResult.
    public void EnumeratePublishedWorkshopFiles(int enumerationType, uint startIndex, uint count, uint days, IList<string> tags, IList<string> userTags)
    {
        CheckIfUsable();
        using (var tagList = TagList(tags))
        using (var userTagList = TagList(userTags))
            NativeMethods.Cloud_EnumeratePublishedWorkshopFiles(enumerationType, startIndex, count, days, tagList.Pointer, userTagList.Pointer);
    }

    // The answer arrives as CloudDownloadUGCResult.
    public void UGCDownloadToLocation(UGCHandle content, string location, uint priority)
    {
        CheckIfUsable();
        using (var text = new NativeText(location))
            NativeMethods.Cloud_UGCDownloadToLocation(content.Value, text.GetUtf8Pointer(), priority);
    }
}
}
